-- What was bought from vendors and sold to customers per item over a period, for a department (with its
-- sub-departments, at most 64 levels deep) or the whole company, on SQL Server: the rows of
-- procedures/spPurchaseandSalesItemwise.sql. The sums are taken per item and then joined to the item.
CREATE OR ALTER FUNCTION hqreports.spPurchaseandSalesItemwise(
    @DepartmentID nvarchar(4000), @strfromdate nvarchar(4000), @strTodate nvarchar(4000))
RETURNS TABLE
AS
RETURN
WITH dept(id, depth) AS (
    SELECT DepartmentID, 0 FROM aDepartmentMaster
    WHERE DepartmentID = coalesce(TRY_CAST(NULLIF(@DepartmentID, '') AS int), 0)
    UNION ALL
    SELECT d.DepartmentID, dept.depth + 1 FROM aDepartmentMaster d JOIN dept ON d.ParentDepartmentID = dept.id
    WHERE dept.depth < 64
),
period(FirstDay, LastDay) AS (
    SELECT TRY_CAST(NULLIF(@strfromdate, '') AS date), TRY_CAST(NULLIF(@strTodate, '') AS date)
),
flow AS (
    SELECT f.ItemID,
           sum(CASE WHEN f.MovementType = 'RCV' THEN f.QtyIn ELSE 0 END) AS PurchaseQty,
           sum(CASE WHEN f.MovementType = 'RCV' THEN f.QtyIn * f.UnitCost ELSE 0 END) AS PurchaseValue,
           sum(CASE WHEN f.MovementType = 'SAL' THEN f.QtyOut ELSE 0 END)
               - sum(CASE WHEN f.MovementType = 'RET' THEN f.QtyIn ELSE 0 END) AS SalesQty,
           sum(CASE WHEN f.MovementType = 'SAL' THEN f.QtyOut * f.UnitPrice ELSE 0 END)
               - sum(CASE WHEN f.MovementType = 'RET' THEN f.QtyIn * f.UnitPrice ELSE 0 END) AS SalesValue
    FROM period p CROSS JOIN vwCompanyItemFlow f
    WHERE f.SDate BETWEEN p.FirstDay AND p.LastDay AND f.MovementType IN ('RCV', 'SAL', 'RET')
      AND (coalesce(TRY_CAST(NULLIF(@DepartmentID, '') AS int), 0) <= 0 OR f.DeptID IN (SELECT id FROM dept))
    GROUP BY f.ItemID
)
SELECT i.ItemID AS itemid, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID AS itemcategoryid,
       c.CategoryNameDescription, f.PurchaseQty, f.PurchaseValue, f.SalesQty, f.SalesValue
FROM flow f
JOIN aItem i ON i.ItemID = f.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID;
GO
