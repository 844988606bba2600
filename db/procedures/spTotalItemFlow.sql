-- Movement of every item over a period at the shops and godowns asked for: stock before the period, what
-- came in from vendors, went to customers, came back, moved between locations and was issued or adjusted,
-- and the stock at its end. Parameters: :strCategoryId and :strBrandID (comma-joined ids, empty for all),
-- :intItemID (0 = every item), :strFromDate, :strToDate (yyyymmdd), :strShopId and :strGodownId (comma-joined
-- location ids; an empty list does not restrict that kind of location).
-- Only the movements from the first day on are read (through the date index): the stock at the end of the
-- period is what the locations hold now (the stock tables, kept by the movement triggers) less what moved
-- after the period, and the stock before it is that less what moved during it. An item is listed when it
-- moved at one of the locations on or before the last day.
WITH places(Kind, PlaceID) AS (
    SELECT 'S', ShopID FROM aShops
    WHERE coalesce(:strShopId, '') = '' OR ',' || replace(:strShopId, ' ', '') || ',' LIKE '%,' || ShopID || ',%'
    UNION ALL
    SELECT 'G', GodownID FROM aGodown
    WHERE coalesce(:strGodownId, '') = ''
       OR ',' || replace(:strGodownId, ' ', '') || ',' LIKE '%,' || GodownID || ',%'
),
items AS (
    SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, c.CategoryNameDescription, i.Active
    FROM aItem i
    JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
    WHERE (coalesce(:strCategoryId, '') = ''
           OR ',' || replace(:strCategoryId, ' ', '') || ',' LIKE '%,' || i.ItemCategoryID || ',%')
      AND (coalesce(CAST(:intItemID AS INTEGER), 0) = 0 OR i.ItemID = CAST(:intItemID AS INTEGER))
      AND (coalesce(:strBrandID, '') = '' OR i.Brand IN (SELECT b.BrandName FROM aBrandMaster b
                                                        WHERE ',' || replace(:strBrandID, ' ', '') || ',' LIKE '%,' || b.BrandID || ',%'))
),
held AS (
    SELECT st.gsItemID AS ItemID, sum(st.gsStock) AS Qty, sum(st.gsStock * st.gsCost) AS Value
    FROM MOiGodownStock st JOIN places p ON p.Kind = 'G' AND p.PlaceID = st.gsGodownID
    GROUP BY st.gsItemID
    UNION ALL
    SELECT st.ItemID, sum(st.Stock), sum(st.Stock * st.Cost)
    FROM MOsShopStock st JOIN places p ON p.Kind = 'S' AND p.PlaceID = st.ShopID
    GROUP BY st.ItemID
),
now AS (SELECT ItemID, sum(Qty) AS Qty, sum(Value) AS Value FROM held GROUP BY ItemID),
since AS (
    SELECT m.ItemID,
           sum(CASE WHEN m.MovementDate <= :strToDate THEN m.QtyIn - m.QtyOut ELSE 0 END) AS PeriodQty,
           sum(CASE WHEN m.MovementDate <= :strToDate AND m.MovementType IN ('OPN', 'RCV') THEN m.QtyIn ELSE 0 END)
               AS ReceivedQty,
           sum(CASE WHEN m.MovementDate <= :strToDate AND m.MovementType = 'SAL' THEN m.QtyOut ELSE 0 END) AS SoldQty,
           sum(CASE WHEN m.MovementDate <= :strToDate AND m.MovementType = 'RET' THEN m.QtyIn ELSE 0 END) AS ReturnedQty,
           sum(CASE WHEN m.MovementDate <= :strToDate AND m.MovementType = 'TIN' THEN m.QtyIn ELSE 0 END)
               AS TransferInQty,
           sum(CASE WHEN m.MovementDate <= :strToDate AND m.MovementType = 'TOU' THEN m.QtyOut ELSE 0 END)
               AS TransferOutQty,
           sum(CASE WHEN m.MovementDate <= :strToDate AND m.MovementType IN ('ISS', 'ADJ') THEN m.QtyIn - m.QtyOut
                    ELSE 0 END) AS AdjustedQty,
           sum(CASE WHEN m.MovementDate > :strToDate THEN m.QtyIn - m.QtyOut ELSE 0 END) AS LaterQty,
           sum(CASE WHEN m.MovementDate > :strToDate THEN (m.QtyIn - m.QtyOut) * m.UnitCost ELSE 0 END) AS LaterValue
    FROM aStockMovement m
    JOIN places p ON (p.Kind = 'G' AND p.PlaceID = m.GodownID) OR (p.Kind = 'S' AND p.PlaceID = m.ShopID)
    WHERE m.MovementDate >= :strFromDate
    GROUP BY m.ItemID
)
SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, i.CategoryNameDescription, i.Active,
       n.Qty - coalesce(s.LaterQty, 0) - coalesce(s.PeriodQty, 0) AS OpeningQty,
       coalesce(s.ReceivedQty, 0) AS ReceivedQty, coalesce(s.SoldQty, 0) AS SoldQty,
       coalesce(s.ReturnedQty, 0) AS ReturnedQty, coalesce(s.TransferInQty, 0) AS TransferInQty,
       coalesce(s.TransferOutQty, 0) AS TransferOutQty, coalesce(s.AdjustedQty, 0) AS AdjustedQty,
       n.Qty - coalesce(s.LaterQty, 0) AS ClosingQty,
       n.Value - coalesce(s.LaterValue, 0) AS ClosingValue
FROM items i
JOIN now n ON n.ItemID = i.ItemID
LEFT JOIN since s ON s.ItemID = i.ItemID
WHERE EXISTS (SELECT 1 FROM aStockMovement x
              JOIN places p ON (p.Kind = 'G' AND p.PlaceID = x.GodownID) OR (p.Kind = 'S' AND p.PlaceID = x.ShopID)
              WHERE x.ItemID = i.ItemID AND x.MovementDate <= :strToDate)
ORDER BY i.CategoryNameDescription, i.ItemCode
