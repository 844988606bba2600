-- What was bought from vendors and sold to customers per item over a period, for a department (with its
-- sub-departments) or the whole company. Parameters: :strfromdate, :strTodate (yyyymmdd), :DepartmentID
-- (0 or empty = whole company).
WITH RECURSIVE dept(id) AS (
    SELECT DepartmentID FROM aDepartmentMaster WHERE DepartmentID = coalesce(CAST(nullif(:DepartmentID, '') AS INTEGER), 0)
    UNION SELECT d.DepartmentID FROM aDepartmentMaster d JOIN dept ON d.ParentDepartmentID = dept.id
),
period(first, last) AS (
    SELECT substr(:strfromdate, 1, 4) || '-' || substr(:strfromdate, 5, 2) || '-' || substr(:strfromdate, 7, 2),
           substr(:strTodate, 1, 4) || '-' || substr(:strTodate, 5, 2) || '-' || substr(:strTodate, 7, 2)
)
SELECT i.ItemID AS itemid, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID AS itemcategoryid,
       c.CategoryNameDescription,
       sum(CASE WHEN f.MovementType = 'RCV' THEN f.QtyIn ELSE 0 END) AS PurchaseQty,
       sum(CASE WHEN f.MovementType = 'RCV' THEN f.QtyIn * f.UnitCost ELSE 0 END) AS PurchaseValue,
       sum(CASE WHEN f.MovementType = 'SAL' THEN f.QtyOut ELSE 0 END) - sum(CASE WHEN f.MovementType = 'RET' THEN f.QtyIn ELSE 0 END)
           AS SalesQty,
       sum(CASE WHEN f.MovementType = 'SAL' THEN f.QtyOut * f.UnitPrice ELSE 0 END)
           - sum(CASE WHEN f.MovementType = 'RET' THEN f.QtyIn * f.UnitPrice ELSE 0 END) AS SalesValue
FROM period p CROSS JOIN vwCompanyItemFlow f
JOIN aItem i ON i.ItemID = f.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
WHERE f.SDate BETWEEN p.first AND p.last AND f.MovementType IN ('RCV', 'SAL', 'RET')
  AND (coalesce(CAST(nullif(:DepartmentID, '') AS INTEGER), 0) <= 0 OR f.DeptID IN (SELECT id FROM dept))
GROUP BY i.ItemID, c.ItemCategoryID
ORDER BY c.CategoryNameDescription, i.ItemCode
